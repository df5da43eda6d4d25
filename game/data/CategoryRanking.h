/*
 * Pairs a rank with a new-record flag; starts as 0 and false.
 */
#pragma once

namespace Stackfall {

struct CategoryRanking {
    bool newRecord = false;
    int rank = 0;
};

}  // namespace Stackfall
