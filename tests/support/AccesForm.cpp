#include "tests/support/AccesForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

namespace essais {

namespace {

// The left button pressed and released at the control's centre, sent through the application as
// the window system's events are: the control, then each container up to the window while none
// takes it. (QTest::mouseClick hands the events to the widget outside the application's event
// levels: a window unloaded by the click would then go at once in a modal loop that the click
// opens, under the control that is still handling it.)
void presserEtRelacher(QWidget* controle)
{
    const QPointer<QWidget> garde(controle);
    const QPoint centre = controle->rect().center();
    const QPoint global = controle->mapToGlobal(centre);
    QMouseEvent appui(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &appui);
    if (!garde)
        return;
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &relache);
}

} // namespace

bool cliquer(platform::Form& form, const QString& nom, int index)
{
    QObject* o = form.objet(nom, index);
    if (!o)
        return false;
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (!a->isEnabled() || !a->isVisible())
            return false;
        a->trigger();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isEnabled() || !w->isVisibleTo(form.fenetre()) || w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
    else
        presserEtRelacher(w);
    return true;
}

bool declencherTimer(platform::Form& form, const QString& nom, int index)
{
    platform::Minuterie* m = form.minuterie(nom, index);
    if (!m || !m->tourne())
        return false;
    emit m->tic();
    return true;
}

QWidget* cibleClavier(const platform::Form& form)
{
    QWidget* fenetre = form.fenetre();
    if (!fenetre)
        return nullptr;
    QWidget* focus = fenetre->focusWidget();
    return focus ? focus : fenetre;
}

QStringList controlesDesPoignees(const platform::Form& form)
{
    QStringList noms;
    for (const platform::PoigneeBase* p : form.poignees())
        noms << p->noms();
    return noms;
}

} // namespace essais
