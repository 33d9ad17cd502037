#pragma once

#include <QListWidget>

namespace tocsinet {

// A list whose rows fit: it shows whole rows only (they share out its height,
// what is left over stays below the last), its icons are as high as its
// font, and each row's text shrinks or loses its middle to fit the row, as
// the texts of the other controls do (text_fit.h). A row indents by the
// depth held in kDepthRole.
class RowList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kDepthRole = Qt::UserRole + 100;

    explicit RowList(QWidget* parent);

    int rowHeight() const { return m_rowHeight; }
    // The font and the text a row is drawn with, and where.
    QFont shownFont(int row) const;
    QString shownText(int row) const;
    QRect textArea(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class FittedRows;
    void fitRows();
    QStyleOptionViewItem rowOption(int row) const;
    static QRect textArea(const QStyleOptionViewItem& option);

    int m_rowHeight = 0;
};

} // namespace tocsinet
