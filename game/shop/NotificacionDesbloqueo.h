#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// A marker the menu scene may carry; it does nothing.
class NotificacionDesbloqueo : public eng::Component {
public:
    static void declare(eng::Fields<NotificacionDesbloqueo>&) {}
};
