#pragma once

#include <QFontMetricsF>
#include <QLabel>
#include <QString>

namespace ondrel::ui {

// The label for text from outside: names, messages, transcripts, server texts. Always plain text
// (QLabel's default would render "<b>x</b>" as rich text and load what an <img> names). Can
// shorten a single line with an ellipsis after a whole word, and can be selectable without a
// context menu. Code outside platform/ui shows text through this, never through a bare QLabel
// (scripts/test looks for them).
class PlainLabel : public QLabel
{
public:
    enum class Elide { none, characters, wholeWords };

    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);

    // Hides QLabel::setText: the text is shown as it is, whatever it looks like.
    void setText(const QString& text);
    // The whole text, also while it is shown shortened.
    const QString& fullText() const { return m_text; }
    bool isElided() const;

    void setElide(Elide elide);
    Elide elide() const { return m_elide; }
    // Selectable by mouse and keyboard, with no context menu.
    void setSelectable(bool selectable);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();

    QString m_text;
    Elide m_elide = Elide::none;
};

// `text` cut to fit `width` with "…" after the last whole word that fits; the first word alone is
// cut by characters. The text itself when it fits.
QString elideWholeWords(const QFontMetricsF& metrics, const QString& text, qreal width);

// A tooltip shown as plain text, whatever it looks like (Qt would take "<b>x</b>" for rich text).
void setPlainToolTip(QWidget* widget, const QString& text);

} // namespace ondrel::ui
