/*
 * Names the process's default audio session by returning GUID_NULL.
 */
#include "game/GameAudioSession.h"

const GUID& GameAudioSession() {
    return GUID_NULL;
}
