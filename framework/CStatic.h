#pragma once
#include "framework/CWnd.h"

// A static text control, bound to its dialog's control by DDX_Control.
class CStatic : public CWnd {};
