#pragma once
// Runs a call in a thread of its own while the test's thread turns its event loop, where the
// tests' servers live, and returns the call's result once it is over.

#include <QEventLoop>
#include <QMetaObject>

#include <optional>
#include <thread>
#include <utility>

template <class Appel>
auto EnFond(Appel appel) -> decltype(appel())
{
    std::optional<decltype(appel())> resultat;
    QEventLoop boucle;
    std::thread fil([&] {
        resultat.emplace(appel());
        QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    boucle.exec();
    fil.join();
    return std::move(*resultat);
}
