#pragma once

namespace engine {

// Whether a physics query reports trigger volumes: as the global setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
