#include "content/racers/RacerContent.h"

#include "content/racers/RacerTemplates.h"
#include "content/racers/SkinTemplates.h"

namespace Stackfall {

void RacerContent::Register() {
    RacerTemplates::Register();
    SkinTemplates::Register();
}

}  // namespace Stackfall
