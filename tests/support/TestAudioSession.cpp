// The audio session of the launcher's test builds: one with a name, which every look-up in
// the process shares, so that a test can read back what the boss key did to it. Wine gives
// each look-up of the default session a new session of its own.
#include "game/GameAudioSession.h"

const GUID& GameAudioSession() {
    static constexpr GUID kTestSession = {
        0x0b7d5c2e, 0x3f41, 0x4a8e, {0x9c, 0x55, 0x61, 0x2d, 0x7e, 0x40, 0x18, 0xa3}};
    return kTestSession;
}
