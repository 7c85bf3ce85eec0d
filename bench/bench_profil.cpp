// Reading a key of a settings file that has grown large: the time and the peak memory of a read
// that goes through the whole file (the key asked for is missing, as RETRAITE is at every start
// until the end-of-updates notice), for files of 10 and 100 MB made of long comment lines or of
// short keys.
#include "platform/system/Profil.h"
#include "tests/common/PicMemoire.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void LectureDUnGrandFichier(benchmark::State& state, const QByteArray& ligne)
{
    const qint64 taille = state.range(0) << 20;
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Tarvik.ini"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no file");
            return;
        }
        f.write("[tarvik]\r\nVersion=20131009-09h00\r\nMAJ=auto\r\n");
        QByteArray bloc;
        while (bloc.size() < (1 << 20))
            bloc += ligne;
        while (f.size() < taille)
            f.write(bloc);
    }
    qint64 hausseKo = 0;
    for (auto _ : state) {
        const PicMemoire pic;
        const QString valeur = platform::LireChaineProfil(QStringLiteral("Tarvik"), QStringLiteral("RETRAITE"),
                                                          QString(), platform::TailleTamponProfil, chemin);
        benchmark::DoNotOptimize(valeur.constData());
        hausseKo = std::max(hausseKo, pic.hausseKo());
    }
    state.counters["memoire_Mo"] = double(hausseKo) / 1024.0;
    state.SetBytesProcessed(state.iterations() * taille);
}

} // namespace

BENCHMARK_CAPTURE(LectureDUnGrandFichier, Commentaires,
                  QByteArray("; une ligne de commentaire parmi des millions, comme un fichier qui a grossi\r\n"))
    ->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(LectureDUnGrandFichier, CourtesCles, QByteArray("k=v\r\n"))
    ->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
