#include "platform/ui/plain_label.h"

#include <QEvent>
#include <QResizeEvent>

namespace ondrel::ui {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

} // namespace

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent)
{
    QLabel::setTextFormat(Qt::PlainText);
    QLabel::setOpenExternalLinks(false);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : PlainLabel(parent)
{
    setText(text);
}

void PlainLabel::setText(const QString& text)
{
    QLabel::setTextFormat(Qt::PlainText);
    m_text = text;
    relayout();
}

bool PlainLabel::isElided() const
{
    return QLabel::text() != m_text;
}

void PlainLabel::setElide(Elide elide)
{
    m_elide = elide;
    if (elide != Elide::none) {
        setWordWrap(false);
    }
    relayout();
    updateGeometry();
}

void PlainLabel::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
    setContextMenuPolicy(selectable ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

QSize PlainLabel::sizeHint() const
{
    if (m_elide == Elide::none) {
        return QLabel::sizeHint();
    }
    // The whole text's size: a layout gives it that much when it can.
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return QSize(metrics.horizontalAdvance(m_text) + 2 * margin() + margins.left() +
                     margins.right(),
                 QLabel::sizeHint().height());
}

QSize PlainLabel::minimumSizeHint() const
{
    if (m_elide == Elide::none) {
        return QLabel::minimumSizeHint();
    }
    // A shortening label may be squeezed to its ellipsis.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(kEllipsis), QLabel::minimumSizeHint().height());
}

void PlainLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    relayout();
}

void PlainLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
    }
}

void PlainLabel::relayout()
{
    QString shown = m_text;
    if (m_elide != Elide::none) {
        const QFontMetricsF metrics(font());
        const qreal width = contentsRect().width() - 2 * margin();
        if (metrics.horizontalAdvance(m_text) > width) {
            shown = m_elide == Elide::wholeWords
                        ? elideWholeWords(metrics, m_text, width)
                        : metrics.elidedText(m_text, Qt::ElideRight, width);
        }
    }
    if (QLabel::text() != shown) {
        QLabel::setText(shown);
    }
}

QString elideWholeWords(const QFontMetricsF& metrics, const QString& text, qreal width)
{
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    // The longest run of whole words that fits with the ellipsis behind it.
    qsizetype best = -1;
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i > 0;
         i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const QString candidate = text.left(i).trimmed() + kEllipsis;
        if (metrics.horizontalAdvance(candidate) > width) {
            break;
        }
        best = i;
    }
    if (best > 0 && !text.left(best).trimmed().isEmpty()) {
        return text.left(best).trimmed() + kEllipsis;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    if (text.isEmpty()) {
        widget->setToolTip(QString());
        return;
    }
    // Escaped into a rich-text paragraph that keeps white space: shows exactly the characters.
    widget->setToolTip(QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() +
                       QStringLiteral("</p>"));
}

} // namespace ondrel::ui
