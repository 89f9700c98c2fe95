#pragma once

#include "app/core/presentation/values/translations.h"

#include <QStringList>

namespace ondrel {

// The application's translation table: 23 maps, English under "en_US" as the reference and the
// fallback, and the others under their bare language codes. The texts ship as a resource and are
// read once per process.
class AppStrings
{
public:
    // The tags in table order: "ar", "zh", "da", "nl", "en_US", "fr", ... "cy".
    static const QStringList& tags();
    // A new table of the 23 entries over the same constant maps.
    static TranslationTable keys();
    // The placeholder names the texts may use ("count", "name", ...), without the "@".
    static const QStringList& placeholderNames();

    // Files under `locale`'s full tag ("es_null" without a country) a map that answers every
    // English key in one probe: the English map itself when the table has no map for the
    // locale's language, else a copy of English with that language's texts written over it.
    // Nothing happens when the tag is already there, so no map is ever built twice.
    static void registerFastPathFor(Translations& translations, const AppLocale& locale);
};

} // namespace ondrel
