// The prognosis of chart #1 as the extended commands ask for it.
#include "shell/resident_interface.h"

#include "shell/command_loop.h"
#include "shell/prognosis_parts.h"

namespace shell {

std::vector<extended::TransitLine> Resident::findTransits(const extended::TransitRequest& request) {
    return shell::findTransits(session_, request);
}

extended::PrognosisPositions Resident::prognosisChart(extended::PrognosisChart kind,
                                                      double targetDay) {
    return shell::prognosisChart(session_, kind, targetDay);
}

void Resident::drawPrognosisChart() {
    shell::graphicsMode(session_);
    shell::drawPrognosisChart(session_);
}

void Resident::drawTransitGraph(const extended::TransitGraphRequest& request) {
    shell::graphicsMode(session_);
    shell::drawTransitGraph(session_, request);
}

}  // namespace shell
