#pragma once
#include "engine/core/Component.h"

// A component that removes its own object from a contact handler. Both sides of a
// contact are handed the event one after the other, and a side already removed is
// skipped: a shot that removed itself at once would rob the character of its hit,
// or an enemy of its kill. So the removal is asked for here and made once every
// contact of the fixed step has been handed out (asked outside one, in the frame's
// late step); from the request on the component reacts to nothing more.
class RetiroDiferido : public eng::Component {
public:
    bool Retirado() const { return retirado_ || object().destroyed(); }
    void lateUpdate() override;

protected:
    void Retirar();

private:
    bool retirado_ = false;
};
