#include "ui/row_list.h"

#include "ui/text_fit.h"

#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace tocsinet {

// Draws a row of a RowList: indented by its depth, its text fitted to what
// is left of the row.
class FittedRows : public QStyledItemDelegate {
public:
    explicit FittedRows(RowList* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_list->rowHeight()};
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.setLeft(option->rect.left() + index.data(RowList::kDepthRole).toInt() * indentStep());
        const FittedText fit =
            fitText(option->text, option->font, RowList::textArea(*option).size(), TextFlow::OneLine);
        option->font = fit.font;
        option->fontMetrics = QFontMetrics(fit.font);
        option->text = fit.shown;
    }

private:
    int indentStep() const { return qMax(2, QFontMetrics(m_list->font()).height() / 3); }

    RowList* m_list;
};

RowList::RowList(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new FittedRows(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fitted rows need no eliding of their own.
    setTextElideMode(Qt::ElideNone);
    fitRows();
}

QStyleOptionViewItem RowList::rowOption(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item(row));
    static_cast<FittedRows*>(itemDelegate())->initStyleOption(&option, indexFromItem(item(row)));
    return option;
}

QFont RowList::shownFont(int row) const
{
    return rowOption(row).font;
}

QString RowList::shownText(int row) const
{
    return rowOption(row).text;
}

QRect RowList::textArea(int row) const
{
    return textArea(rowOption(row));
}

// The style keeps a margin at either end of a row's text.
QRect RowList::textArea(const QStyleOptionViewItem& option)
{
    const QWidget* view = option.widget;
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return text.adjusted(margin, 0, -margin, 0);
}

void RowList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    fitRows();
}

void RowList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRows();
}

// As many whole rows of the font's height (with the style's margins) as the
// list holds; the pixels left over lie below the last row.
void RowList::fitRows()
{
    const int line = QFontMetrics(font()).height();
    setIconSize({line, line});
    const int natural = line + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1);
    const int height = contentsRect().height();
    const int rows = qMax(1, height / qMax(1, natural));
    const int rowHeight = qMax(natural, height / rows);
    const QMargins spare(0, 0, 0, qMax(0, height - rows * rowHeight));
    if (rowHeight == m_rowHeight && spare == viewportMargins())
        return;
    m_rowHeight = rowHeight;
    setViewportMargins(spare);
    doItemsLayout();
}

} // namespace tocsinet
