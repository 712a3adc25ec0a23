#pragma once

namespace eng {
class World;
}

// The skins' and the upgrade cards' unlock notices stand on one spot at the bottom of
// the menu. Whichever opens while another is on screen waits until the spot is clear,
// so two notices never lie over each other.
bool AvisoInferiorOcupado(const eng::World& w);
