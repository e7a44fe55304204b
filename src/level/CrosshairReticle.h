#pragma once
// The first-person interaction controller on the player. Once per frame it casts a ray from the
// centre of the view, records what it hits in target flags, shows the pick-up or action button and
// switches the crosshair between its default and "use" pictures (drawn in the GUI pass). The two
// buttons act on whatever flags are set: PickUp takes items into the hand, PerformAction places
// them, opens doors and schedules the level's prank step. It also receives the player's trigger
// contacts: caught by the teacher, finish zones and hide zones.
//
// Flags persist while the ray moves on to untagged objects (a button stays up while the player
// looks slightly past its target); only a ray that hits nothing clears them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "level/MainDoorState.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace eng {
class AudioSource;
class Camera;
class DataReport;
struct RaycastHit;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

namespace prank {
struct Item;
}

class CrosshairReticle : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();
  // The live controller (the one that started last).
  [[nodiscard]] static eng::Ref<CrosshairReticle>& Intance();
  // True when the program starts; cleared for the rest of the run once the key is picked up.
  [[nodiscard]] static bool& MainDoorText();

  // --- Crosshair and aim ---
  eng::Texture m_crosshairTexture;
  eng::Texture m_useTexture;
  float RayLength = 3.0f;
  bool m_DefaultReticle = false;
  bool m_UseReticle = false;
  bool m_bIsCrosshairVisible = true;
  eng::Rect m_crosshairRect;
  eng::Ref<eng::Camera> playerCam;

  // --- Player, user interface and sound ---
  eng::Ref<eng::SceneObject> Player;
  eng::Ref<eng::SceneObject> PlayerControls;
  eng::Ref<eng::SceneObject> Playerhand;
  eng::Ref<eng::SceneObject> PickupButton;
  eng::Ref<eng::SceneObject> ActionPerformButton;
  eng::Ref<eng::SceneObject> MainDoorTextBox;
  eng::Table<eng::Ref<eng::SceneObject>> InventoryImage;
  eng::Ref<eng::SceneObject> FadeImage;
  eng::Ref<eng::SceneObject> TeacherFail;
  eng::Ref<eng::SceneObject> CaughtSound;
  eng::Ref<eng::AudioSource> AS;
  eng::AudioClipPtr DoorSFX, PopUpSFX, PickupSFX, DoorBell;

  // --- Main door and key (level 1) ---
  bool PickKey = false;
  bool PlayerKey = false;
  bool MainDoorAnim = false;
  bool OnlyMainDoor = false;
  eng::Ref<eng::SceneObject> ChainLock;
  eng::Ref<eng::SceneObject> KeyToFind;
  eng::Ref<eng::SceneObject> PlayerHandKey;

  // The prank rows' target flags (PWire, DWire, ...) and objects (PickWire, PlayerHnadWire, ...)
  // are held in tables, one entry per name a row gives, and described under those names
  // (PrankTable.h). A name no row gives ends the handler (missing reference).
  [[nodiscard]] bool& prank_flag(std::string_view name);
  [[nodiscard]] bool prank_flag(std::string_view name) const;
  [[nodiscard]] eng::Ref<eng::SceneObject>& prank_object(std::string_view name);
  [[nodiscard]] const eng::Ref<eng::SceneObject>& prank_object(std::string_view name) const;

  // --- Doors: target flags ---
  bool Door1 = false;
  bool Door2 = false;
  bool Door3 = false;
  bool Door4 = false;
  bool Door5 = false;
  bool Door6 = false;
  bool Door7 = false;
  bool Door8 = false;
  bool Door9 = false;
  bool Door10 = false;
  bool Door11 = false;
  bool Door12 = false;
  bool Door13 = false;
  bool Door14 = false;
  bool Door15 = false;
  bool Door16 = false;
  bool Door17 = false;
  bool Door18 = false;
  bool Door19 = false;
  bool Door20 = false;
  bool Door21 = false;
  bool Door22 = false;
  bool Door23 = false;
  bool Door24 = false;
  bool Door25 = false;
  bool Maindoor = false;
  bool MainDoorFront = false;
  bool KichtanDoor = false;
  bool cupboarddoor = false;

  // --- Handlers ---
  CrosshairReticle();
  void on_check(eng::DataReport& report) const override;
  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_gui() override;
  void on_trigger_enter(eng::Collider& other) override;

  // --- Buttons (the prank steps they schedule are the rows', in PrankTable.cpp) and the level's end ---
  void PickUp();
  void PerformAction();
  void OnComplete();

  // One aim step: what the ray through the view's centre hits now (the per-frame handler).
  void aim();
  // What the aim ray hits now: the ray through the centre of `cam`'s view, RayLength long.
  [[nodiscard]] std::optional<eng::RaycastHit> aim_hit(const eng::Camera& cam) const;
  // The aim step's reaction to a hit object's tag (no tag row: nothing changes).
  void aim_at_tag(std::string_view tag);
  // Every target flag false.
  void clear_target_flags();
  // Whether any target flag is set.
  [[nodiscard]] bool any_target_flag() const;
  // The crosshair rectangle for a screen and a picture (integer arithmetic, truncated toward zero).
  [[nodiscard]] static eng::Rect centred_rect(int screen_width, int screen_height, int texture_width,
                                              int texture_height);

 private:
  friend struct PrankHooks;
  enum class Button { None, PickUp, Action };
  void use(Button button);
  void play(const eng::AudioClipPtr& clip);
  void write_hint(const std::string& text);
  void hint_box(bool on);
  // The active object carrying `tag`; a missing one ends the press (missing reference).
  [[nodiscard]] eng::SceneObject& tagged(std::string_view tag) const;
  void set_open(std::string_view tag, bool open);
  static void switch_on_animator(eng::SceneObject& object);
  [[nodiscard]] MainDoorState saved_door_state() const;
  void save_door_state(MainDoorState state);
  void hide(eng::SceneObject& zone);
  void caught();
  // A row's item picked up / placed, when its flag is set.
  void carry(const prank::Item& item);
  void place(const prank::Item& item);
  // Centres the crosshair on the screen again when the screen's size has changed since.
  void follow_screen();
  std::unique_ptr<bool[]> prank_flags_;
  std::vector<eng::Ref<eng::SceneObject>> prank_objects_;
  bool camera_reported_ = false;
  bool caught_ = false;
  // The picture size the rectangle was taken for at creation (none: no rectangle), and the screen
  // size it was centred on.
  bool rect_sized_ = false;
  glm::ivec2 rect_picture_{0};
  glm::ivec2 rect_screen_{0};
};

}  // namespace game
