#pragma once

// A component the scene's reload hub refreshes after every save that ends
// with a hub reload. Each kind maps this to its own reload operation.
class Recargable {
public:
    virtual ~Recargable() = default;
    virtual void RecargarDesdeHub() = 0;
    // The hub's slot for this kind: its class name ("Player", "Tienda", ...).
    virtual const char* TipoRecargable() const = 0;
};
