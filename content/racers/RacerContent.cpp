/*
 * Registers the templates first and then the two scenes built from them, giving the demo scene the
 * application's default content folder to find its layout in.
 */
#include "content/racers/RacerContent.h"

#include "content/racers/RacerCrowdScene.h"
#include "content/racers/RacerDemoScene.h"
#include "content/racers/RacerTemplates.h"
#include "content/racers/SkinTemplates.h"
#include "content/scenes/ApplicationScene.h"

namespace Stackfall {

void RacerContent::Register() {
    RacerTemplates::Register();
    SkinTemplates::Register();
    RacerDemoScene::Register(ApplicationScene::DefaultContentFolder());
    RacerCrowdScene::Register();
}

}  // namespace Stackfall
