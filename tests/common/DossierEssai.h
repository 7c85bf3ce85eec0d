#pragma once
// A test in a fresh temporary folder, with one file name by default: put bytes in a file, read
// them back ("<absent>" when the file is not there).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

class DossierEssai : public ::testing::Test {
protected:
    explicit DossierEssai(QString nomParDefaut) : nomParDefaut_(std::move(nomParDefaut)) {}

    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }

    QString chemin(const QString& nom = QString()) const
    {
        return dossier.filePath(nom.isEmpty() ? nomParDefaut_ : nom);
    }
    void ecrire(const QByteArray& octets, const QString& nom = QString()) const
    {
        QFile f(chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    QByteArray contenu(const QString& nom = QString()) const
    {
        QFile f(chemin(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    QTemporaryDir dossier;

private:
    QString nomParDefaut_;
};
