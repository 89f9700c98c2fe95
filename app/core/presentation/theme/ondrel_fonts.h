#pragma once

namespace ondrel {
namespace ui {
class FontRegistry;
}

// Loads the product's fonts into `fonts`: the icon font from the application's resources, and
// stand-ins for the brand families where their files are not installed (the platform's face).
// Answers whether the icon font loaded.
bool registerOndrelFonts(ui::FontRegistry& fonts);

} // namespace ondrel
