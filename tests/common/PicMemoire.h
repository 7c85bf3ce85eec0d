#pragma once
// The peak resident memory of this process, counted from a chosen moment: the system's
// high-water mark (VmHWM), which writing "5" to clear_refs brings back to the current size.

#include <QByteArray>
#include <QFile>

class PicMemoire {
public:
    // Under AddressSanitizer freed blocks wait in a quarantine and every block carries shadow
    // memory, so the resident size follows what was allocated in all, not what is held: the
    // bound is checked by the normal build only.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kMesurable = false;
#else
    static constexpr bool kMesurable = true;
#endif

    PicMemoire()
    {
        QFile remise(QStringLiteral("/proc/self/clear_refs"));
        if (remise.open(QIODevice::WriteOnly))
            remise.write("5");
        depart_ = lireKo("VmRSS:");
    }
    // Kibibytes above the resident size at the start, at the highest point since.
    qint64 hausseKo() const { return lireKo("VmHWM:") - depart_; }

private:
    static qint64 lireKo(const QByteArray& cle)
    {
        QFile etat(QStringLiteral("/proc/self/status"));
        if (!etat.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& ligne : etat.readAll().split('\n')) {
            if (ligne.startsWith(cle))
                return ligne.mid(cle.size()).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }
    qint64 depart_ = 0;
};
