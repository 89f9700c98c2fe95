#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// The faces behind the product's text styles: the brand fonts, or the platform's own when the
// user chose "use_system_font". With the brand fonts the weights are none: the brand faces carry
// their weight in the face itself.
struct OndrelFontFamilies
{
    QString headingBoldFamily = {};
    QString headingMediumFamily = {};
    QString headingRegularFamily = {};
    QString bodyBoldFamily = {};
    QString bodyMediumFamily = {};
    QString bodyRegularFamily = {};
    std::optional<int> boldWeight = {};
    std::optional<int> mediumWeight = {};
    std::optional<int> regularWeight = {};

    bool operator==(const OndrelFontFamilies&) const = default;

    // "Gilroy Bold" and "Gilroy Medium"; one constant value.
    static const OndrelFontFamilies& brand();
    // The platform's general family everywhere, weights 700, 500 and 400; built on each call.
    static OndrelFontFamilies system();
    static OndrelFontFamilies fromPreference(bool useSystemFont);
};

} // namespace ondrel
