/*
 * Turns presses on a test screen into calls on the ad manager. Each press asks for the facade
 * anew, under the name of the call about to be made, and does nothing when no manager comes back.
 * The store data is read once, at start, and feeds only the text line.
 */
#include "ads/test.h"

#include "ads/AdsManager.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void reset(BannerPosition p) {
  if (AdsManager* ads = AdsManager::facade("_ResetBannerPosition")) ads->_ResetBannerPosition(p);
}
}  // namespace

eng::TypeInfo test::describe() {
  return eng::TypeBuilder<test>("test")
      .field("storeText", &test::storeText)
      .method("ShowBanner", &test::ShowBanner)
      .method("SetBanner_TopCenter", &test::SetBanner_TopCenter)
      .method("SetBanner_TopRight", &test::SetBanner_TopRight)
      .method("SetBanner_TopLeft", &test::SetBanner_TopLeft)
      .method("SetBanner_BottomCenter", &test::SetBanner_BottomCenter)
      .method("SetBanner_BottomRight", &test::SetBanner_BottomRight)
      .method("SetBanner_BottomLeft", &test::SetBanner_BottomLeft)
      .build();
}

void test::on_start() {
  storeData = StoreData::load(program());
  // The optional is empty when no store data was loaded, and the fixed message is shown instead; a
  // text reference that leads to nothing skips the write.
  if (eng::Text* text = storeText.get()) text->set_text(storeData ? storeData->keystoreAlias : kNoStoreData);
}

void test::ShowBanner() {
  if (AdsManager* ads = AdsManager::facade("_ShowBannerAd")) ads->_ShowBannerAd();
}
void test::SetBanner_TopCenter() { reset(BannerPosition::TopCenter); }
void test::SetBanner_TopRight() { reset(BannerPosition::TopRight); }
void test::SetBanner_TopLeft() { reset(BannerPosition::TopLeft); }
void test::SetBanner_BottomCenter() { reset(BannerPosition::BottomCenter); }
void test::SetBanner_BottomRight() { reset(BannerPosition::BottomRight); }
void test::SetBanner_BottomLeft() { reset(BannerPosition::BottomLeft); }

}  // namespace game
