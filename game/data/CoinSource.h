#pragma once

namespace Stackfall {

// Where added coins came from, for the profile's statistics; Unknown counts in none.
enum class CoinSource { Earned, Bonus, Unknown };

}  // namespace Stackfall
