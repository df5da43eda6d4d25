/*
 * Finds the podium camera, inactive ones included, and switches it off.
 */
#include "game/level/Podium.h"

namespace Stackfall {

void Podium::OnInitComponent() {
    if (!podiumCam) podiumCam = GetComponentInChildren<engine::Camera>(true);
    if (podiumCam) podiumCam->SetEnabled(false);
}

}  // namespace Stackfall
