#pragma once
// The peak resident memory of this process, counted from a chosen moment: the system's
// high-water mark (VmHWM), which writing "5" to clear_refs brings back to the current size.

#include <QByteArray>
#include <QFile>

#include <limits>

class PicMemoire {
public:
    // Under AddressSanitizer freed blocks wait in a quarantine and every block carries shadow
    // memory, and ThreadSanitizer keeps shadow memory and a history of every access, so under
    // either the resident size follows what was allocated in all, not what is held: the bound is
    // checked by the normal build only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr bool kMesurable = false;
#else
    static constexpr bool kMesurable = true;
#endif

    PicMemoire()
    {
        QFile remise(QStringLiteral("/proc/self/clear_refs"));
        illisible_ = !remise.open(QIODevice::WriteOnly) || remise.write("5") != 1;
        depart_ = lireKo("VmRSS:");
    }
    // Kibibytes above the resident size at the start, at the highest point since; more than any
    // bound when the figures cannot be read or the peak could not be reset, so that no bound
    // passes for want of a measure.
    qint64 hausseKo() const
    {
        const qint64 pic = lireKo("VmHWM:");
        return illisible_ ? std::numeric_limits<qint64>::max() : pic - depart_;
    }

private:
    qint64 lireKo(const QByteArray& cle) const
    {
        QFile etat(QStringLiteral("/proc/self/status"));
        if (etat.open(QIODevice::ReadOnly)) {
            for (const QByteArray& ligne : etat.readAll().split('\n')) {
                bool ok = false;
                const qint64 ko = ligne.mid(cle.size()).trimmed().split(' ').value(0).toLongLong(&ok);
                if (ligne.startsWith(cle) && ok)
                    return ko;
            }
        }
        illisible_ = true;
        return 0;
    }
    qint64 depart_ = 0;
    mutable bool illisible_ = false;
};
