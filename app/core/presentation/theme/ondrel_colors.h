#pragma once

#include "platform/ui/lerp.h"

#include <QColor>
#include <QtGlobal>

class QWidget;

namespace ondrel {

// The product's palette, in declaration order: C(field, light, dark) for a colour written as
// AARRGGBB, G(field, light, dark) for a gradient. Comments name the typical readers.
#define ONDREL_COLORS_FIELDS(C, G)                                                                 \
    /* brand */                                                                                    \
    C(primary, 0xFF5E4CCE, 0xFF9583F0)                /* buttons, active borders, recording */     \
    C(primaryContainer, 0xFFF2EFFF, 0xFF2D1F5E)       /* chips, selected tiles, filters */         \
    C(primaryContainerStrong, 0xFFDBD2FF, 0xFF3D2878) /* selected tiles, swipe actions */          \
    C(primaryMuted, 0xFFBAA9FF, 0xFF4A3490)           /* statistics cards, badges */               \
    C(primaryText, 0xFF261073, 0xFFBAA9FF)            /* titles, headers, menu items */            \
    C(authBackground, 0xFFF2EFFF, 0xFF1E1C26)                                                      \
    C(onPrimaryContainer, 0xFF261073, 0xFFEDE9FF)                                                  \
    C(authAccent, 0xFF5E4CCE, 0xFFBAA9FF)                                                          \
    C(primaryTextStrong, 0xFF0E0434, 0xFFDBD2FF)                                                   \
    /* surfaces and lines */                                                                       \
    C(background, 0xFFFFFFFF, 0xFF202024) /* sheets, dialogs, cards, toasts */                     \
    C(surface, 0xFFF6F6FB, 0xFF2A2A2E)    /* input fills, bottom bars, list tiles */               \
    C(scaffoldBackground, 0xFFF2F1F9, 0xFF16171A)                                                  \
    C(surfaceVariant, 0xFFF6F6FB, 0xFF2A2A2E)                                                      \
    C(border, 0xFFEDEDF3, 0xFF333338)                                                              \
    C(outline, 0xFFD9D9E1, 0x0FFFFFFF)                                                             \
    /* text and icons */                                                                           \
    C(textDisabled, 0xFFC3C5CE, 0x73FFFFFF)                                                        \
    C(textPrimary, 0xFF26262E, 0xDEFFFFFF)                                                         \
    C(textOpacity48, 0x7A26262E, 0xBDFFFFFF)                                                       \
    C(textOpacity32, 0x5226262E, 0x85FFFFFF)                                                       \
    C(textBody, 0xFF5D5E64, 0xDEFFFFFF)                                                            \
    C(textSecondary, 0xFF80828A, 0xB3FFFFFF)                                                       \
    C(textSubtle, 0xFF6F7077, 0x99FFFFFF)                                                          \
    C(textTertiary, 0xFF93949D, 0x66FFFFFF)                                                        \
    C(onAccent, 0xFFFFFFFF, 0xFF26262E)                                                            \
    C(appBarTitle, 0xFF000000, 0xDEFFFFFF)                                                         \
    C(textMuted, 0xFF93949D, 0xCCFFFFFF)                                                           \
    C(iconSecondary, 0xFFAEB0BC, 0x99FFFFFF)                                                       \
    C(iconDisabled, 0xFFC3C5CE, 0x66FFFFFF)                                                        \
    C(divider, 0xFFD9D9E1, 0x55FFFFFF)                                                             \
    /* status */                                                                                   \
    C(error, 0xFFB01F42, 0xFFB01F42)                                                               \
    C(errorContainer, 0xFFFFF0F5, 0xFF3D0F20)                                                      \
    C(errorContainerStrong, 0xFFFFDDE9, 0xFF4A1528)                                                \
    C(success, 0xFF009633, 0xFF009633)                                                             \
    C(successContainer, 0xFFD7EFDF, 0xFF0D2B1A)                                                    \
    C(warning, 0xFFD79C3D, 0xFFD79C3D)                                                             \
    C(info, 0xFF155FBD, 0xFF155FBD)                                                                \
    C(infoContainer, 0xFFEDF5FF, 0xFF0D1F3D)                                                       \
    C(infoContainerStrong, 0xFFB7D5FD, 0xFF1A3060)                                                 \
    C(cardSelectedBackground, 0xFF9B89FC, 0xFF3C336F)                                              \
    C(cardMutedBackground, 0xFFE9E9EB, 0xFF2A2A2E)                                                 \
    /* overlays and special surfaces */                                                            \
    C(separator, 0xFFEAEAEA, 0x24FFFFFF)                                                           \
    C(overlayLine, 0x88191919, 0x24FFFFFF)                                                         \
    C(onPrimary, 0xFFFFFFFF, 0xFFEDE9FF)                                                           \
    C(black, 0xFF000000, 0xFF000000)                                                               \
    C(scrimMedium, 0x99000000, 0x99000000)                                                         \
    C(scrimStrong, 0xD9000000, 0xD9000000)                                                         \
    C(viewerChip, 0xB3202024, 0xB3202024)                                                          \
    C(white, 0xFFFFFFFF, 0xFFFFFFFF)                                                               \
    C(warningStrong, 0xFFB77100, 0xFFB77100)                                                       \
    C(warningLight, 0xFFD79C3D, 0xFFD79C3D)                                                        \
    C(primaryOverlay, 0x1F261073, 0xCC000000)                                                      \
    C(appBarBackground, 0xFFFFFFFF, 0xFF1A1A1E)                                                    \
    C(switchTrack, 0xFFE3E1FF, 0x24FFFFFF)                                                         \
    C(barrier, 0x6626262E, 0xFF2A2A2E)                                                             \
    C(errorSurface, 0xFFFFF2F7, 0xFF3D0F20)                                                        \
    C(chartBlush, 0xFFF9EDF0, 0xFFF9EDF0)                                                          \
    C(shimmerBase, 0xFFEEEEEE, 0xFF2A2A2E)                                                         \
    C(shimmerHighlight, 0xFFE0E0E0, 0xFF3A3A40)                                                    \
    C(shadow, 0xFF26262E, 0xFF000000)                                                              \
    G(brandGradient, brandGradientLight(), brandGradientDark())                                    \
    G(shareBackgroundGradient, shareGradientLight(), shareGradientDark())                          \
    C(floatingChip, 0xFFFFFFFF, 0xFF3B3B3E)                                                        \
    C(floatingChipText, 0xFF261073, 0xFFBAA9FF)                                                    \
    C(glass, 0xFFFFFFFF, 0xFF3B3B3E)                                                               \
    C(glassBorder, 0x339E9E9E, 0x339E9E9E)                                                         \
    C(logoPlate, 0xFFFFFFFF, 0xFFFFFFFF)                                                           \
    C(infoText, 0xFF155FBD, 0xFFB7D5FD)                                                            \
    C(errorText, 0xFFB01F42, 0xFFFFB4C6)

// The palette every screen reads from its theme (`ondrelColors(widget)`): 66 colours and 2
// gradients in a light and a dark variant, a theme extension that animates through `lerp`.
struct OndrelColors
{
#define ONDREL_COLORS_DECLARE_COLOR(field, light, dark) QColor field = {};
#define ONDREL_COLORS_DECLARE_GRADIENT(field, light, dark) ui::LinearGradient field = {};
    ONDREL_COLORS_FIELDS(ONDREL_COLORS_DECLARE_COLOR, ONDREL_COLORS_DECLARE_GRADIENT)
#undef ONDREL_COLORS_DECLARE_COLOR
#undef ONDREL_COLORS_DECLARE_GRADIENT

    // A new value each call.
    static OndrelColors light();
    static OndrelColors dark();

    // Every colour channel-wise and every gradient stop-wise at t; no other palette gives this one.
    OndrelColors lerp(const OndrelColors* other, double t) const;

    bool operator==(const OndrelColors&) const = default;
};

// Combines the 68 fields in order.
size_t qHash(const OndrelColors& colors, size_t seed = 0);

// The palette of `widget`'s theme. Both product themes carry one; a widget outside them is a
// programming error that stops the program.
const OndrelColors& ondrelColors(const QWidget* widget);

} // namespace ondrel
