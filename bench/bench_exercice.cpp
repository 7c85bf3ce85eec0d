// One whole exercise per level, as the generation button draws it: given network, prefix
// lengths, host counts, addressing plan, layout and the texts of every row.
#include "exercises/engine/Disposition.h"
#include "exercises/engine/basVLSM.h"
#include "exercises/engine/basVONombre.h"

#include <benchmark/benchmark.h>

namespace {

void ExerciceComplet(benchmark::State& state, bool bFacile, engine::Configuration c)
{
    engine::SemeAleatoireDepuisHorloge();
    engine::gbNiveauFacile = bFacile;
    engine::Exercice ex(c);
    for (auto _ : state) {
        bool bBon = engine::GenereExercice(ex);
        auto lignes = engine::CalculePlacement(ex, engine::TireDisposition(c));
        benchmark::DoNotOptimize(bBon);
        benchmark::DoNotOptimize(lignes.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(ExerciceComplet, Simple, true, engine::Configuration::Moyen)
    ->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(ExerciceComplet, Complexe, false, engine::Configuration::Moyen)
    ->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(ExerciceComplet, TresComplexe, false, engine::Configuration::TresComplexe)
    ->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
