#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
PJ_REGISTER_COMPONENT(Text)
PJ_REGISTER_COMPONENT(Button)
PJ_REGISTER_COMPONENT(Image)
PJ_REGISTER_COMPONENT(RectTransform)
}  // namespace eng
