#include "game/skins/NinjaHabilidad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/Habilidad.h"

PJ_REGISTER_COMPONENT(NinjaHabilidad)

namespace {
constexpr const char* kCompleto = "DesplazamientoCompleto";
constexpr const char* kSoga = "AnimarSogaHastaDestino";
constexpr const char* kMover = "MoverJugadorHastaDestino";
constexpr float kEscalaXSoga = -0.00911472f;
constexpr double kEsperaSoga = 0.1;
constexpr float kAlfaFueraDeAlcance = 0.35f;  // what is left of the button's glyph and label while locked

// The rope template's direct child named "Soga" carries the drawn rope.
bool TieneHijoSoga(const eng::TemplateRef& t) {
    if (!t) return false;
    const auto hijos = t.data->find("children");
    if (hijos == t.data->end() || !hijos->is_array()) return false;
    for (const auto& h : *hijos) {
        const auto nombre = h.find("name");
        if (nombre != h.end() && nombre->is_string() && *nombre == "Soga") return true;
        const auto plantilla = h.find("template");
        if (nombre == h.end() && plantilla != h.end() && plantilla->is_string() && *plantilla == "Soga") return true;
    }
    return false;
}
}  // namespace

void NinjaHabilidad::declare(eng::Fields<NinjaHabilidad>& f) {
    f.field("VelocidadDezplasamiento", &NinjaHabilidad::VelocidadDezplasamiento)
        .field("RangoDeTraslado", &NinjaHabilidad::RangoDeTraslado)
        .field("CantidadAcumulada", &NinjaHabilidad::CantidadAcumulada)
        .field("AcumulacionTotal", &NinjaHabilidad::AcumulacionTotal)
        .field("BotonTraslado", &NinjaHabilidad::BotonTraslado)
        .field("PuntoNinja", &NinjaHabilidad::PuntoNinja)
        .field("TagPuntoNinja", &NinjaHabilidad::TagPuntoNinja)
        .field("ShurikenPrefb", &NinjaHabilidad::ShurikenPrefb)
        .field("LanzarShurikenSonido", &NinjaHabilidad::LanzarShurikenSonido)
        .field("Deslizar", &NinjaHabilidad::Deslizar)
        .field("NinjaIcono", &NinjaHabilidad::NinjaIcono)
        .field("SogaPrefb", &NinjaHabilidad::SogaPrefb)
        .field("VelocidadSoga", &NinjaHabilidad::VelocidadSoga)
        .method("Traslado", &NinjaHabilidad::Traslado);
}

void NinjaHabilidad::start() {
    rb = getComponent<eng::Rigidbody>();
    CantidadAcumulada = AcumulacionTotal;
    NinjaIcono->setActive(false);
    // A speed that is not above 0 would hold the rope or the pull for ever, and a rope
    // without its "Soga" child could never be drawn out: such a grapple is refused
    // here, once, rather than leaving the character hanging at its first click.
    const bool velocidades = VelocidadDezplasamiento > 0 && VelocidadSoga > 0 &&
                             std::isfinite(VelocidadDezplasamiento) && std::isfinite(VelocidadSoga);
    const bool conSoga = TieneHijoSoga(SogaPrefb);
    if (!velocidades || !conSoga) {
        utilizable_ = false;
        eng::log::warningf("NinjaHabilidad en '{}': {}; la soga queda desactivada", object().path(),
                           !velocidades ? "VelocidadDezplasamiento y VelocidadSoga deben ser mayores que 0"
                                        : "SogaPrefb no tiene el hijo \"Soga\"");
    }
    habilidad::AlPulsar(BotonTraslado, this, &NinjaHabilidad::Traslado);
}

// Points are listed on the fixed step their contacts come in: whether a point is listed
// before the character touches it hangs on no frame rate. The icon and the button's look
// follow per frame.
void NinjaHabilidad::fixedUpdate() {
    for (eng::Object* o : world().findObjectsWithTag(TagPuntoNinja)) {
        const bool listado = std::any_of(PuntoNinja.begin(), PuntoNinja.end(),
                                         [o](const eng::Ref<eng::Object>& p) { return p.tryGet() == o; });
        if (!listado) PuntoNinja.emplace_back(o);
    }
    AcumulacionTotal3 = CantidadAcumulada == 1;
}

void NinjaHabilidad::update() {
    NinjaIcono->setActive(CantidadAcumulada >= 1);
    // The button looks locked while no point is in the rope's reach, so that a press
    // that would do nothing is not taken for a failed one. The charge has its icon.
    if (eng::Button* boton = BotonTraslado.tryGet()) MostrarAlcance(*boton, utilizable_ && PuntoAlAlcance());
}

// The button's own tint reaches only its fill: locked, its glyph and label fade with it.
void NinjaHabilidad::MostrarAlcance(eng::Button& boton, bool alAlcance) {
    if (alcanceMostrado_ && boton.interactable == alAlcance) return;
    if (!alcanceMostrado_) {
        std::vector<eng::Text*> textos;
        std::vector<eng::Image*> imagenes;
        boton.object().getComponentsInChildren(textos, true);
        boton.object().getComponentsInChildren(imagenes, true);
        for (eng::Text* t : textos)
            if (&t->object() != &boton.object()) dibujosBoton_.push_back({eng::Ref<eng::Component>(t), t->color.a});
        for (eng::Image* i : imagenes)
            if (&i->object() != &boton.object()) dibujosBoton_.push_back({eng::Ref<eng::Component>(i), i->color.a});
        alcanceMostrado_ = true;
    }
    boton.interactable = alAlcance;
    const float factor = alAlcance ? 1.0f : kAlfaFueraDeAlcance;
    for (const Dibujo& d : dibujosBoton_) {
        eng::Component* c = d.componente.tryGet();
        if (auto* t = dynamic_cast<eng::Text*>(c)) t->color.a = d.alfa * factor;
        else if (auto* i = dynamic_cast<eng::Image*>(c)) i->color.a = d.alfa * factor;
    }
}

eng::Object* NinjaHabilidad::PuntoMasCercano(float& distancia) const {
    const eng::Vec2 yo = transform().position().xy();
    eng::Object* mejor = nullptr;
    distancia = std::numeric_limits<float>::infinity();
    for (const auto& p : PuntoNinja) {
        eng::Object* o = p.tryGet();
        if (!o || o->destroyed()) continue;
        const float d = eng::Vec2::distance(yo, o->transform().position().xy());
        if (d < distancia) {
            distancia = d;
            mejor = o;
        }
    }
    return mejor;
}

bool NinjaHabilidad::PuntoAlAlcance() const {
    float distancia = 0;
    return PuntoMasCercano(distancia) && distancia > 0.1f && distancia <= RangoDeTraslado;
}

void NinjaHabilidad::Recargar() { CantidadAcumulada = std::min(CantidadAcumulada + 1, AcumulacionTotal); }

void NinjaHabilidad::LanzarShuriken() { world().instantiate(ShurikenPrefb, transform().position(), 0.0f); }

void NinjaHabilidad::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Pilar")) return;
    LanzarShurikenSonido->play();
    LanzarShuriken();
    Recargar();
}

void NinjaHabilidad::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    const bool esPunto = o.compareTag(TagPuntoNinja);
    if (esPunto) Recargar();
    auto listado = std::find_if(PuntoNinja.begin(), PuntoNinja.end(),
                                [&o](const eng::Ref<eng::Object>& p) { return p.tryGet() == &o; });
    if (listado != PuntoNinja.end()) {
        PuntoNinja.erase(listado);
        world().destroy(o);
    }
    if (esPunto) {
        rb = getComponent<eng::Rigidbody>();
        rb->setVelocity(eng::Vec2{0, 1} * fuerza);
        LanzarShuriken();
    }
}

void NinjaHabilidad::Traslado() {
    if (CantidadAcumulada <= 0 || !utilizable_) return;
    float distancia = 0;
    eng::Object* mejor = PuntoMasCercano(distancia);
    if (!mejor || distancia <= 0.1f || distancia > RangoDeTraslado) return;
    CantidadAcumulada -= 1;
    DesplazamientoCompleto(mejor->transform().position().xy());
}

// A new grapple replaces one still running: two pulls overwriting the position
// every frame would fight over the character.
void NinjaHabilidad::DetenerGrapa() {
    stopRoutines(kCompleto);
    stopRoutines(kSoga);
    stopRoutines(kMover);
}

void NinjaHabilidad::DesplazamientoCompleto(eng::Vec2 Destino) {
    DetenerGrapa();
    startRoutine(Completo(Destino), kCompleto);
}

// The rope and the pull go a fixed step at a time: the pull moves the character, and where it
// stands at each step must hang on no frame rate.
eng::Routine NinjaHabilidad::Completo(eng::Vec2 destino) {
    AnimarSogaHastaDestino({destino.x, destino.y, 0});
    while (runningRoutines(kSoga) > 0) co_await eng::NextFixedStep{};
    if (Deslizar) Deslizar->play();
    MoverJugadorHastaDestino(destino);
    while (runningRoutines(kMover) > 0) co_await eng::NextFixedStep{};
    if (eng::Object* s = SogaIntancia.tryGet()) world().destroy(*s);
}

void NinjaHabilidad::AnimarSogaHastaDestino(eng::Vec3 Destino) { startRoutine(Soga(Destino), kSoga); }

eng::Routine NinjaHabilidad::Soga(eng::Vec3 destino) {
    if (eng::Object* vieja = SogaIntancia.tryGet()) world().destroy(*vieja);
    const eng::Vec3 origen = transform().position();
    eng::Object& soga = world().instantiate(SogaPrefb, origen, 0.0f);
    SogaIntancia = &soga;
    eng::Object* hijo = soga.transform().find("Soga");
    if (!hijo) throw eng::MissingReference("NinjaHabilidad: la soga no tiene el hijo \"Soga\"");
    eng::Ref<eng::Object> cuerda(hijo);

    const float angulo = std::atan2(destino.y - origen.y, destino.x - origen.x) * 57.29578f;
    const float largo = eng::Vec3::distance(destino, origen);
    const float espera = largo / VelocidadSoga;
    auto colocar = [&] {
        eng::Object* s = SogaIntancia.tryGet();
        if (!s) return;
        s->transform().setPosition(origen);
        s->transform().setRotation(angulo - 90);
        if (eng::Object* c = cuerda.tryGet()) c->transform().setLocalScale({kEscalaXSoga, largo, 1});
    };
    for (float pasado = 0; pasado < espera;) {
        pasado += time().fixedDeltaTime;
        colocar();
        co_await eng::NextFixedStep{};
    }
    colocar();
    co_await eng::WaitSeconds{kEsperaSoga};
}

void NinjaHabilidad::MoverJugadorHastaDestino(eng::Vec2 Destino) { startRoutine(Mover(Destino), kMover); }

eng::Routine NinjaHabilidad::Mover(eng::Vec2 destino) {
    const eng::Vec3 inicio = transform().position();
    const eng::Vec3 fin{destino.x, destino.y, 0};
    const float duracion = eng::Vec3::distance(fin, inicio) / VelocidadDezplasamiento;
    for (float pasado = 0;;) {
        if (pasado >= duracion) {
            transform().setPosition(fin);
            co_return;
        }
        pasado += time().fixedDeltaTime;
        transform().setPosition(inicio + (fin - inicio) * eng::clamp01(pasado / duracion));
        co_await eng::NextFixedStep{};
    }
}
