/*
 * Searches a message map, then its bases; WM_COMMAND entries also need a matching id, while other
 * messages match on the message alone.
 */
#include "framework/MessageMap.h"

const MessageMapEntry* MessageMap::Find(UINT message, UINT id) const {
    for (const MessageMap* map = this; map; map = map->m_base) {
        for (const MessageMapEntry& e : map->m_entries) {
            if (e.message == message && (message != WM_COMMAND || e.id == id))
                return &e;
        }
    }
    return nullptr;
}
