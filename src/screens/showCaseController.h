#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Material;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace screens {

class ConfettiRain;
class myLoad;

// The showcase: the last screen of a carving. It shows a copy of the carried piece on its stand with
// material instances of its own, paints the selected material (inner cut wood or outer surface),
// sets its smoothness and metallic finish from two sliders (a tick and an impact at most every 0.3 s),
// zooms with the wheel or a pinch between `minScale` and `MaxScale`, saves a picture of the piece to
// the gallery (the interface hidden while the frame is read), and finishes the piece: a celebration,
// and the same button then goes to the menu. Restart starts a new carving.
class showCaseController : public engine::Behaviour {
    ENGINE_COMPONENT(showCaseController)

public:
    // The finish button's caption once the piece is finished: its next step is the menu.
    static constexpr const char* kHomeCaption = "MAIN MENU";
    // Its caption when the piece was an order and the next order is open: that order is the next step.
    static constexpr const char* kNextOrderCaption = "NEXT ORDER";

    static inline engine::Ref<showCaseController> Instance;

    bool hover = false;
    bool clicked = false;
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::Button>> colorButtons;
    bool woodIn = true;
    std::shared_ptr<engine::Material> MatIn;
    std::shared_ptr<engine::Material> MatOut;
    engine::Ref<engine::Slider> smoothnessSlider;
    engine::Ref<engine::Slider> metalicSlider;
    engine::Ref<engine::GameObject> wood2;
    float MaxScale = 0.2f;
    float minScale = 0.08f;
    float scale = 0.129f;
    engine::Ref<engine::Image> nexButtonImage;
    std::shared_ptr<engine::Sprite> nextIcon;
    engine::Ref<engine::GameObject> confettiItems;
    std::vector<engine::Ref<engine::GameObject>> finalVisibleObject;
    engine::Ref<engine::GameObject> clickAndSwipe;
    engine::Ref<engine::GameObject> goodJobTxt;
    engine::Ref<engine::Text> nextStepTxt;
    engine::Ref<engine::Button> inButton;
    engine::Ref<engine::Button> outButton;
    engine::Ref<engine::GameObject> footer;
    engine::Ref<engine::GameObject> homeButton;
    engine::Ref<engine::GameObject> rightPanel;
    engine::Ref<engine::Transform> mainCamera;
    engine::Ref<engine::GameObject> showRoomBg;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> ScreenShootcanvas;
    engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color disabledColor{0.6f, 0.6f, 0.6f, 1.0f};
    std::shared_ptr<engine::GameObject> colorEffectPrefab;
    engine::Ref<engine::Transform> centerPosition;
    engine::Ref<engine::GameObject> cardGlow;
    // The card that answers an export: "3D model saved" with the file's name and size.
    engine::Ref<engine::GameObject> exportCard;
    engine::Ref<engine::Text> exportFileText;
    engine::Ref<engine::GameObject> omgText;
    std::shared_ptr<engine::AudioClip> sliderClip;
    engine::Ref<engine::AudioSource> sliderSource;
    bool scrollFirst = false;
    bool first = false;
    engine::Ref<myLoad> load;
    bool waiting = false;
    // The order the finished piece leads on to (-1: none, the next step is the menu).
    int nextOrder = -1;
    // The finish's ribbons over the whole screen.
    engine::Ref<ConfettiRain> confettiRain;
    // At the finish the piece stands in the middle, above the celebration's card, larger: the camera
    // drops by `finishLift` (the piece rises on screen) and the piece grows by `finishGrowth` (within
    // MaxScale).
    float finishLift = 0.22f;
    float finishGrowth = 1.3f;

    // The local time a picture is named after; the machine's clock unless a test sets another.
    std::function<std::tm()> localClock;

    void ClickColorBt(int id);
    void inButtonClick();
    void inOutBt();
    void sliderChance(bool metalic);
    void scrollSounds();
    void NextButton();
    void restartButton();
    // Home from the browsing screen (the home button): leaves like the finished state's Next.
    void GoHome();
    void selectRateBox();
    void screenShotButton();
    void firstFalse();
    // "Export 3D": the piece as STL, OBJ and MTL files beside its pictures, named like a picture.
    void exportButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

    // "brisvane-<year>-<month>-<day>-<hour>-<minute>-<second>.png", no leading zeros.
    static std::string ShotName(const std::tm& local);
    // The capture folder: "<persistent data folder>/Brisvane Studio/".
    static std::string CaptureFolder();
    static constexpr const char* kAlbum = "Brisvane";
    // How the last capture ended: "saved", "denied", "no frame" (empty before the first).
    const std::string& lastCapture() const { return lastCapture_; }
    // The stem ("brisvane-...") of the last export's files that were all saved (empty: none).
    const std::string& lastExport() const { return lastExport_; }
    // Whether the screen has already been left (a second Next or Restart then does nothing).
    bool leaving() const { return leaving_; }

private:
    engine::Coroutine Capture(std::string fileName);
    engine::Coroutine SliderPause();
    engine::Coroutine LateOmg();
    engine::Coroutine ExportCardFor(float seconds);
    // Puts the screen back after a capture: interface shown, overlay and glow hidden, camera at the
    // finished angle, ready for the next picture.
    void EndCapture();
    void RestoreCamera();
    void ShowSliders(const std::shared_ptr<engine::Material>& m);
    void MarkInOut();
    // The in and out buttons: painting and the sliders act on the inner (cut) or the outer wood.
    void ChooseWood(bool in);
    std::shared_ptr<engine::Material> Selected() const { return woodIn ? MatIn : MatOut; }
    // Drops the carried piece, once; false when the screen is already being left.
    bool Leave();
    // Leaves through the navigation's `go` (home or a new carving); without one, a line saying so.
    void LeaveBy(void (myLoad::*go)(), const char* otherwise);
    void ShowCopy();

    std::tm Now() const;

    // The camera's turn before a capture, put back after it.
    engine::Quaternion cameraBeforeShot_ = engine::Quaternion::Euler(0.0f, 10.0f, 0.0f);
    float shiftBeforeShot_ = 0.0f;
    // A picture asked for while one was being taken: it is taken next.
    bool shotQueued_ = false;
    int exportCards_ = 0;
    std::string lastCapture_;
    std::string lastExport_;
    bool leaving_ = false;
};

}  // namespace screens
