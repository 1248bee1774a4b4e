/*
 * Enabling the panel reads the background number from the stage record and then runs the same
 * handler as a click, so the sprite, the canvas flag and the background object all follow the
 * toggle. `shownBefore_` carries the object's earlier active state from the hide to the restore.
 */
#include "stage/TransSliderUI.h"

#include "data/AtlasInfo.h"
#include "data/XMLManager.h"
#include "data/XmlValue.h"
#include "stage/CaptureCanvas.h"

namespace meow {
namespace {

// The "used_seq" of the stage's background record, -1 without one.
int StageBackground() {
  XMLManager* store = XMLManager::Instance();
  if (!store) return -1;
  pugi::xml_node record = store->SelectOneMAINGTOUPTrByTrSeq(1, 0);
  if (!record) return -1;
  return XmlValue::ParseInt(record.attribute("used_seq").value()).value_or(-1);
}

}  // namespace

void TransSliderUI::OnEnable() {
  bgSeq = StageBackground();
  OnTransValueButtonClick();
}

void TransSliderUI::OnTransValueButtonClick() {
  const bool on = !toggle || toggle->IsOn();
  if (image) {
    image->sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas,
                                                    on ? "capture_togglebtn_on" : "capture_togglebtn_off");
  }
  if (goCaptureCanvas) goCaptureCanvas->transparency = !on;
  if (on) {
    RestoreBG();
    return;
  }
  // Without the `hidden_` test, a second pass with the toggle off would record the already hidden
  // state, and RestoreBG would then leave the background hidden.
  if (stageBG && !hidden_) {
    shownBefore_ = stageBG->ActiveSelf();
    stageBG->SetActive(false);
    hidden_ = true;
  }
  now = -1;
}

void TransSliderUI::RestoreBG() {
  if (stageBG && hidden_) stageBG->SetActive(shownBefore_);
  hidden_ = false;
  now = bgSeq;
}

}  // namespace meow
