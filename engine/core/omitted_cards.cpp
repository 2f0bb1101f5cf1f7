// Cards a card file may leave out and that change the result when it does: each one missing is named,
// with the values the input holds in its place, so that a hand-written file that lacks one is never
// rated as if it held it.  Cards the modeller never writes (their defaults are its values) and cards
// whose absence a zone cannot feel are not named.
#include <string>
#include <vector>

#include "common/value_range.h"
#include "engine/core/card_handlers.h"
#include "engine/core/input_messages.h"
#include "engine/core/run_stop.h"
#include "engine/core/state.h"

namespace engine {
namespace {

constexpr int kDefaultGrid = 40; // the shading grid a blank grid field gives

// "name value" pairs joined as a warning lists them.
class Values {
  public:
    Values& add(std::string_view name, double value, std::string_view unit = {}) {
        if (!text_.empty()) text_ += ", ";
        text_ += std::string(name) + " " + common::numberText(value);
        if (!unit.empty()) text_ += " " + std::string(unit);
        return *this;
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

bool projectCardHeld(const EngineState& state, int number) {
    return state.reader.firstcopy.contains({1, 0, number});
}

bool zoneCardHeld(const EngineState& state, int z, int card) {
    return state.reader.firstcopy.contains({3, z, card});
}

void nameOmitted(EngineState& state, const std::string& place, const Values& values) {
    errorLine(state, std::string(msg::kOmittedCard) + place + ": " + values.text());
}

void projectCards(EngineState& state) {
    if (!projectCardHeld(state, 12)) {
        const auto& n = state.numerics;
        nameOmitted(state, "card 1/12 (numerics)",
                    Values()
                        .add("MaxItV", n.maxitv)
                        .add("MaxIVI", n.maxivi)
                        .add("ConvV", n.convv)
                        .add("ConvVI", n.convvi)
                        .add("UrfV", n.urfv)
                        .add("RungeK", state.mixc.rungek)
                        .add("MaxItT", n.maxitt)
                        .add("ConvT", n.convt)
                        .add("MaxItG", n.maxitg)
                        .add("ConvG", n.convg)
                        .add("UrfT", n.urft));
    }
    if (!projectCardHeld(state, 14))
        nameOmitted(state, "card 1/14 (shielding)",
                    Values()
                        .add("shielding factor", state.ventfactors.shield)
                        .add("air speed control", state.additionalcontrol.iactl));
    if (!projectCardHeld(state, 15)) {
        const auto& g = state.gground;
        nameOmitted(state, "card 1/15 (ground and floor)",
                    Values()
                        .add("ground reflectance", state.groundr.grefl)
                        .add("slab area", g.slabar, "m2")
                        .add("slab perimeter", g.slabper, "m")
                        .add("wall thickness", g.gwallt, "m")
                        .add("soil conductivity", g.gcond)
                        .add("soil diffusivity", g.gdiff)
                        .add("edge insulation", g.gedge)
                        .add("conditioned floor area", state.condfa.cfarea, "m2"));
    }
    if (!projectCardHeld(state, 23)) {
        // The shading grid a blank field gives, which the shading takes for a grid of 0 in any case.
        if (state.grid.ngrid == 0) state.grid.ngrid = kDefaultGrid;
        nameOmitted(state, "card 1/23 (run control)",
                    Values()
                        .add("repeats of day 1", state.zn.ndrep)
                        .add("repeat flag", state.zn.irepfl)
                        .add("starting temperature", state.zn.tstart, "C")
                        .add("shading grid", state.grid.ngrid)
                        .add("solar cut-off", state.solarcut.solcut, "degrees"));
    }
    if (!projectCardHeld(state, 26))
        nameOmitted(state, "card 1/26 (opening control)",
                    Values()
                        .add("stickiness", state.additionalcontrol.istick, "steps")
                        .add("cooling leeway", state.additionalcontrol.cleeway, "K"));
}

// The zones that the air-flow network joins: each with an opening, and each an opening leads to.
std::vector<bool> networkZones(const EngineState& state) {
    std::vector<bool> joined(static_cast<std::size_t>(kMaxZones) + 1, false);
    for (int z = 1; z <= state.zones.nzones; ++z)
        for (int k = 1; k <= state.open1.nopen(z); ++k) {
            joined[static_cast<std::size_t>(z)] = true;
            const int beyond = state.type.iadjz(z, k);
            if (beyond >= 1 && beyond <= kMaxZones) joined[static_cast<std::size_t>(beyond)] = true;
        }
    return joined;
}

struct ZoneElements {
    bool windowCurtain = false, windowBlind = false, skylightCurtain = false, skylightBlind = false;
};

ZoneElements elementsOf(const EngineState& state, int z) {
    const auto& s = state.shad;
    ZoneElements e;
    for (int w = 1; w <= s.nwin(z); ++w) {
        e.windowCurtain = e.windowCurtain || s.wcurt(z, w) != 0;
        e.windowBlind = e.windowBlind || s.wblind(z, w) != 0;
    }
    for (int k = 1; k <= s.nsky(z); ++k) {
        e.skylightCurtain = e.skylightCurtain || s.sshadi(z, k) != 0;
        e.skylightBlind = e.skylightBlind || s.sshade(z, k) != 0;
    }
    return e;
}

std::string zonePlace(int z, int card) {
    return "zone " + std::to_string(z) + ", card " + std::to_string(card);
}

// A zone's card is named when the zone has what the card controls: its heights when the air-flow
// network joins it, its covering schedules when a window or skylight has a curtain, its blind
// settings when one has a blind, its ventilation schedule when it has an opening.
void zoneCards(EngineState& state) {
    const std::vector<bool> joined = networkZones(state);
    const auto& v = state.var;
    for (int z = 1; z <= state.zones.nzones; ++z) {
        if (joined[static_cast<std::size_t>(z)] && !zoneCardHeld(state, z, 300))
            nameOmitted(state, zonePlace(z, 300) + " (heights)",
                        Values()
                            .add("floor height", state.geo.zflht(z), "m")
                            .add("ceiling height", state.geo.zceilht(z), "m")
                            .add("mechanical supply", state.flow.qmsup(z))
                            .add("mechanical exhaust", 0.0 - state.flow.qmex(z)));
        const ZoneElements e = elementsOf(state, z);
        const auto coverings = [&](int card, int closing, int opening, double temperature, double solar) {
            nameOmitted(state, zonePlace(z, card) + " (covering schedule)",
                        Values()
                            .add("closing hour", closing)
                            .add("opening hour", opening)
                            .add("drawing temperature", temperature, "C")
                            .add("drawing solar level", solar));
        };
        const auto blinds = [&](int card, double temperature, double solar) {
            nameOmitted(
                state, zonePlace(z, card) + " (outdoor blinds)",
                Values().add("drawing temperature", temperature, "C").add("drawing solar level", solar));
        };
        if (e.windowCurtain && !zoneCardHeld(state, z, 601))
            coverings(601, v.covclw(z), v.covopw(z), v.covtw(z), v.covsw(z));
        if (e.skylightCurtain && !zoneCardHeld(state, z, 602))
            coverings(602, v.covcls(z), v.covops(z), v.covts(z), v.covss(z));
        if (e.windowBlind && !zoneCardHeld(state, z, 603)) blinds(603, v.blndtw(z), v.blndsw(z));
        if (e.skylightBlind && !zoneCardHeld(state, z, 604)) blinds(604, v.blndts(z), v.blndss(z));
        if (state.open1.nopen(z) > 0 && !zoneCardHeld(state, z, 605))
            nameOmitted(state, zonePlace(z, 605) + " (ventilation schedule)",
                        Values()
                            .add("on hour", v.venon(z))
                            .add("off hour", v.venoff(z))
                            .add("on temperature", v.ventton(z), "C")
                            .add("off temperature", v.venttoff(z), "C")
                            .add("A factor", v.venta(z))
                            .add("B factor", v.ventb(z)));
    }
}

} // namespace

void nameOmittedCards(EngineState& state) {
    projectCards(state);
    zoneCards(state);
}

} // namespace engine
