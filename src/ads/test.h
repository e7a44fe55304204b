#pragma once
// The banner position test screen: one button brings up the standard banner, six move it, and a
// text line shows the build's keystore alias (or why there is none). Everything goes through the
// ad manager.
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/StoreData.h"

namespace eng {
class Text;
struct TypeInfo;
}  // namespace eng

namespace game {

class test : public eng::Behaviour {
 public:
  static constexpr const char* kNoStoreData = "no StoreData in this build";
  [[nodiscard]] static eng::TypeInfo describe();

  std::optional<StoreData> storeData;
  eng::Ref<eng::Text> storeText;

  void on_start() override;

  void ShowBanner();
  void SetBanner_TopCenter();
  void SetBanner_TopRight();
  void SetBanner_TopLeft();
  void SetBanner_BottomCenter();
  void SetBanner_BottomRight();
  void SetBanner_BottomLeft();
};

}  // namespace game
