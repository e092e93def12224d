#include "PayloadFiles.h"

// resources/payload/CMakeLists.txt reads the rows below to embed the files
// and to sum their sizes: keep one row a line, in this form.
const std::array<TPayloadFile, 16> PayloadFiles{{
    {L"Help\\ORVEL_ONE_Manual_ENG-GBR.mht", 5005},
    {L"Help\\ORVEL_ONE_Manual_PLK-POL.mht", 5006},
    {L"Help\\ORVEL4_Manual_ENG-GBR.mht", 5007},
    {L"Help\\ORVEL5_Manual_ENG-GBR.mht", 5012},
    {L"Help\\ORVEL5_Manual_PLK-POL.mht", 5013},
    {L"Help\\ORVEL5_Manual_BGR-BGR.mht", 5014},
    {L"Help\\ORVEL5_Manual_DEU-DEU.mht", 5015},
    {L"OrvelUpdateDrivers\\usbdev.cat", 5008},
    {L"Orvel Configurator.exe", 5000},
    {L"Orvel Move Files.exe", 5001},
    {L"memmgr.dll", 5002},
    {L"gfxlib.dll", 5003},
    {L"usbdevapi.dll", 5004},
    {L"OrvelUpdateDrivers\\usbdev.inf", 5009},
    {L"OrvelUpdateDrivers\\usbdev.sys", 5010},
    {L"OrvelUpdateDrivers\\usbdev64.sys", 5011},
}};
