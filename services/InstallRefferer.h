#pragma once
// The install referrer of this installation. On desktop it is a setting; it never fails, and an
// empty text is reported as "Organic".
#include <string>

class InstallRefferer {
public:
    static std::string getInstallRefferer();
};
