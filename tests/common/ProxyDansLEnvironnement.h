#pragma once
// The system's proxy settings as a desktop session hands them to its programs: http_proxy and
// https_proxy name the proxy, no_proxy is cleared, for as long as the object lives; then the
// three are put back as they were.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

class ProxyDansLEnvironnement {
public:
    explicit ProxyDansLEnvironnement(const QString& adresse)
    {
        for (Variable& v : variables_) {
            v.existait = qEnvironmentVariableIsSet(v.nom);
            v.ancienne = qgetenv(v.nom);
            if (qstrcmp(v.nom, "no_proxy") == 0)
                qunsetenv(v.nom);
            else
                qputenv(v.nom, adresse.toUtf8());
        }
    }
    ~ProxyDansLEnvironnement()
    {
        for (const Variable& v : variables_) {
            if (v.existait)
                qputenv(v.nom, v.ancienne);
            else
                qunsetenv(v.nom);
        }
    }
    ProxyDansLEnvironnement(const ProxyDansLEnvironnement&) = delete;
    ProxyDansLEnvironnement& operator=(const ProxyDansLEnvironnement&) = delete;

private:
    struct Variable {
        const char* nom;
        bool existait = false;
        QByteArray ancienne;
    };
    std::array<Variable, 3> variables_{{{"http_proxy", false, {}}, {"https_proxy", false, {}}, {"no_proxy", false, {}}}};
};
