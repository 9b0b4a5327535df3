// Content names of the UI components and assets.
#include "engine/core/component_registry.h"
#include "engine/ui/ui.h"

namespace engine {

// The class name is the only thing a line passes to the macro, so renaming a class changes what is
// registered here. The lines stand inside namespace engine so that the bare names resolve. Toggle
// derives from Selectable and still has a line of its own.
ENGINE_COMPONENT(RectTransform);
ENGINE_COMPONENT(Canvas);
ENGINE_COMPONENT(GraphicRaycaster);
ENGINE_COMPONENT(RectMask2D);
ENGINE_COMPONENT(CanvasGroup);
ENGINE_COMPONENT(Image);
ENGINE_COMPONENT(BaseMeshEffect);
ENGINE_COMPONENT(TextMeshProUGUI);
ENGINE_COMPONENT(TextMeshPro);
ENGINE_COMPONENT(TMP_FontAsset);
ENGINE_COMPONENT(VerticalLayoutGroup);
ENGINE_COMPONENT(HorizontalLayoutGroup);
ENGINE_COMPONENT(GridLayoutGroup);
ENGINE_COMPONENT(ContentSizeFitter);
ENGINE_COMPONENT(Selectable);
ENGINE_COMPONENT(Button);
ENGINE_COMPONENT(Toggle);
ENGINE_COMPONENT(ToggleGroup);
ENGINE_COMPONENT(Slider);
ENGINE_COMPONENT(Scrollbar);
ENGINE_COMPONENT(ScrollRect);
ENGINE_COMPONENT(TMP_Dropdown);
ENGINE_COMPONENT(TMP_DropdownItem);
ENGINE_COMPONENT(TMP_InputField);
ENGINE_COMPONENT(EventSystem);
ENGINE_COMPONENT(InputSystemUIInputModule);

}  // namespace engine
