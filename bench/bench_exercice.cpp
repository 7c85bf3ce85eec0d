// One exercise per level as the screen runs it: the generation (given network, prefix lengths,
// host counts, addressing plan), its placement on the rows, and the correction of a full set
// of answers.
#include "exercises/engine/Correction.h"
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
    const engine::SeuilsVisage seuils = engine::SeuilsVisageEcran(c);
    for (auto _ : state) {
        const bool bBon = engine::GenereExercice(ex);
        auto lignes = engine::PlaceExercice(ex);
        // Every row answered, the last one wrong, as the entry dialog would leave them.
        ex.sReponse = ex.sSolLigne;
        ex.sReponse.back() += ' ';
        const engine::Correction correction = engine::CorrigeExercice(ex, seuils);
        benchmark::DoNotOptimize(bBon);
        benchmark::DoNotOptimize(lignes.data());
        benchmark::DoNotOptimize(correction.iNbErreur);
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
