#include "ScrivletWindows.h"

namespace scrivlet {

ScrivletWindows::ScrivletWindows() : form1(true), form2(&form1), form3(&form1), form4(&form1)
{
    form1.attachWindows(&form2, &form3, &form4);
}

void ScrivletWindows::show()
{
    form1.showMaximized();
}

} // namespace scrivlet
