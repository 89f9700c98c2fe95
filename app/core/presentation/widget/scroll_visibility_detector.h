#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace ondrel {

// The list-row wrapper that reports its id to a VisibilityBatchLoader, once in its life: after its
// first frame (rows are built only where the list shows them). Named "visibility-<id>".
class ScrollVisibilityDetector : public QWidget
{
public:
    ScrollVisibilityDetector(QWidget* parent, QString id,
                             std::function<void(const QString&)> onVisible, QWidget* child);

    bool reported() const { return m_reported; }

private:
    void report();

    QString m_id;
    std::function<void(const QString&)> m_onVisible;
    bool m_reported = false;
};

} // namespace ondrel
