#pragma once
// The proxy variables of the environment, as a desktop session or a shell hands them to its
// programs: those named are set and every other one is cleared, for as long as the object lives;
// then all of them are put back as they were.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

// Every variable that names a proxy, or the hosts reached without one, in either case.
inline constexpr const char* kVariablesProxy[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                                  "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};

class VariablesProxy {
public:
    explicit VariablesProxy(const std::vector<std::pair<const char*, QByteArray>>& valeurs)
    {
        for (const char* nom : kVariablesProxy) {
            anciennes_.push_back({nom, qEnvironmentVariableIsSet(nom), qgetenv(nom)});
            qunsetenv(nom);
        }
        for (const auto& [nom, valeur] : valeurs)
            qputenv(nom, valeur);
    }
    ~VariablesProxy()
    {
        for (const Variable& v : anciennes_) {
            if (v.existait)
                qputenv(v.nom, v.valeur);
            else
                qunsetenv(v.nom);
        }
    }
    VariablesProxy(const VariablesProxy&) = delete;
    VariablesProxy& operator=(const VariablesProxy&) = delete;

private:
    struct Variable {
        const char* nom;
        bool existait;
        QByteArray valeur;
    };
    std::vector<Variable> anciennes_;
};

// The usual case: http_proxy and https_proxy name the proxy, nothing is left out of it.
class ProxyDansLEnvironnement : public VariablesProxy {
public:
    explicit ProxyDansLEnvironnement(const QString& adresse)
        : VariablesProxy({{"http_proxy", adresse.toUtf8()}, {"https_proxy", adresse.toUtf8()}})
    {
    }
};
