#include "shell/chart_slots.h"

namespace shell {

void ChartSlots::copyFirstToSecond() {
    birth2 = birth1;
    chart2 = chart1;
}

void ChartSlots::exchange() {
    scratchBirth = birth1;
    birth1 = birth2;
    birth2 = scratchBirth;
    scratchChart = chart1;
    chart1 = chart2;
    chart2 = scratchChart;
}

}  // namespace shell
