#pragma once
// Resources linked into the skin tests only; ids clear of the launcher's.

// Text bytes filed under the type "PNG": not decodable as an image.
#define IDP_TEST_NOT_AN_IMAGE 3001
// A strip of 30 x 121 pixels: four flat 30-row states (0xC80000, 0x00C800, 0x0000C8,
// 0xC8C800 as RGB) and one white row that no state includes.
#define IDP_TEST_STRIP_121 3002
// An id with no resource of any type.
#define IDP_TEST_MISSING 3999
