// Sleep over QThread.

#include "platform/rtl/Sleep.h"

#include <QThread>

void Sleep(unsigned milliseconds)
{
    QThread::msleep(milliseconds);
}
