// Name comparison: the user's locale collation, ignoring letter case only.
//
// Names are Windows-1252 bytes. They are converted to UTF-16 only to build
// their collation key: each character is case-folded and the result is keyed
// by the locale's collator at tertiary strength, so "É" equals "é" while "e"
// and "é" differ, and blanks and tabs count. Two names are the same name
// exactly when their keys are equal, and keys order like the names.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kiv {

class ComparadorNombres {
public:
    // A comparer for an ICU locale id ("es_ES", "" for the root collation).
    explicit ComparadorNombres(const std::string& locale);
    ~ComparadorNombres();
    ComparadorNombres(const ComparadorNombres&) = delete;
    ComparadorNombres& operator=(const ComparadorNombres&) = delete;

    // The comparer of the user's locale: LC_ALL, else LC_COLLATE, else LANG.
    // Under C or POSIX (or none set) the root collation is used, so that X
    // and x are one name on every machine.
    static const ComparadorNombres& DelUsuario();

    // The collation key of a name; byte order of keys is the names' order.
    std::string Clave(std::string_view nombre) const;
    // The same key into `clave`, whose storage is reused.
    void Clave(std::string_view nombre, std::string& clave) const;
    // <0, 0 or >0 as `a` sorts before, with or after `b`.
    int Comparar(std::string_view a, std::string_view b) const;

private:
    struct Icu;
    void LlenarTablaDeBytes();
    std::unique_ptr<Icu> icu_;
};

// The ICU locale id for an environment locale value such as "es_ES.UTF-8"
// ("" for C, POSIX or an empty value).
std::string LocaleDeEntorno(std::string_view valor);

} // namespace kiv
