/*
 * Registers the UI component classes, from text and buttons to layout groups and key shortcuts, in
 * one translation unit.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {
// The names are passed unqualified, so these lines stay inside eng; the horizontal and vertical
// layout groups are each listed, LayoutGroup itself is not.
PJ_REGISTER_COMPONENT(Text)
PJ_REGISTER_COMPONENT(Button)
PJ_REGISTER_COMPONENT(Image)
PJ_REGISTER_COMPONENT(RectTransform)
PJ_REGISTER_COMPONENT(Canvas)
PJ_REGISTER_COMPONENT(Slider)
PJ_REGISTER_COMPONENT(ScrollView)
PJ_REGISTER_COMPONENT(InputField)
PJ_REGISTER_COMPONENT(HorizontalLayoutGroup)
PJ_REGISTER_COMPONENT(VerticalLayoutGroup)
PJ_REGISTER_COMPONENT(ContentSizeFitter)
PJ_REGISTER_COMPONENT(SafeArea)
PJ_REGISTER_COMPONENT(KeyShortcut)
}  // namespace eng
