#include "app/startup/FocusMarkStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

void drawMark(QPainter *painter, const QStyleOption *option)
{
    // Two pixels along each side, inside, whatever the painter's pen would round to.
    constexpr int kWidth = 2;
    const QRect r = option->rect;
    const QColor colour = option->palette.color(QPalette::WindowText);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), kWidth), colour);
    painter->fillRect(QRect(r.left(), r.bottom() - kWidth + 1, r.width(), kWidth), colour);
    painter->fillRect(QRect(r.left(), r.top(), kWidth, r.height()), colour);
    painter->fillRect(QRect(r.right() - kWidth + 1, r.top(), kWidth, r.height()), colour);
}

} // namespace

FocusMarkStyle::FocusMarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // The documents ask for the focus frame whenever they have the focus.
    if (element == PE_FrameFocusRect) {
        drawMark(painter, option);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && (option->state & State_HasFocus))
        drawMark(painter, option);
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar && (option->state & State_HasFocus))
        drawMark(painter, option);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button || !(option->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A focused button as an unfocused one, with the mark along its edge,
    // clear of its caption, in place of Fusion's own faint one.
    QStyleOptionButton unfocused = *button;
    unfocused.state &= ~(State_HasFocus | State_KeyboardFocusChange);
    QProxyStyle::drawControl(element, &unfocused, painter, widget);
    drawMark(painter, option);
}
