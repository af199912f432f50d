#pragma once

#include "app/shell/Screen.h"

#include <type_traits>

// A screen's controls and values, which it keeps private, for the tests that
// drive and read them: controlsOf(form3).Text1, valuesOf(form4).CX.
struct ScreenInside
{
    template <typename Form>
    static auto &controls(Form &form)
    {
        return static_cast<std::conditional_t<std::is_const_v<Form>, const typename Form::Controls,
                                              typename Form::Controls> &>(form);
    }
    template <typename Form>
    static auto &values(Form &form)
    {
        return static_cast<std::conditional_t<std::is_const_v<Form>, const typename Form::Values,
                                              typename Form::Values> &>(form);
    }
};

template <typename Form>
auto &controlsOf(Form &form)
{
    return ScreenInside::controls(form);
}

template <typename Form>
auto &valuesOf(Form &form)
{
    return ScreenInside::values(form);
}
