/*
 * Searches the entries in order and runs the first match, so a later entry with the same name is
 * not reached.
 */
#include "engine/animation/AnimationEventTable.h"

namespace engine {

bool AnimationEventTable::Dispatch(Component& receiver, const AnimationEvent& event) const {
    for (const Entry& entry : entries_) {
        if (entry.name != event.functionName) continue;
        entry.handler(receiver, event);
        return true;
    }
    return false;
}

}  // namespace engine
