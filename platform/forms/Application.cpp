#include "platform/forms/Application.h"

#include "platform/forms/Conversions.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool PreparerApplication(QApplication& app)
{
    static bool traduction = false;
    static QApplication* prepare = nullptr;
    if (prepare == &app)
        return traduction;
    prepare = &app;

    auto* traducteur = new QTranslator(&app);
    traduction = traducteur->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (traduction)
        app.installTranslator(traducteur);
    else
        delete traducteur;

    // Text set with a design's family name (a rich-text label, a style sheet) finds a font too.
    for (const char* nom : {"MS Sans Serif", "Microsoft Sans Serif", "Courier New"})
        QFont::insertSubstitution(QString::fromLatin1(nom), familleInstallee(QString::fromLatin1(nom)));
    QApplication::setFont(policeVB(Police()));
    // The program ends by Fin(), never because its last window went away during a hand-over.
    app.setQuitOnLastWindowClosed(false);
    return traduction;
}

} // namespace platform
