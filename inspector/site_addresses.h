// The maker's addresses: the web site (statistics, home and download pages) and the microblog
// page. Reserved example names; fixed values of the program, not settings.
#pragma once

namespace inspector {

namespace site {

inline constexpr const char* SiteHost = "www.pravina.example";
inline constexpr const char* SiteDomain = "pravina.example";
inline constexpr const char* MicroblogPage = "https://microblog.example/pravina";

inline constexpr const char* StatisticsPage = "http://www.pravina.example/tongji.html?3300";
inline constexpr const char* HomePage = "http://www.pravina.example/?3301";
inline constexpr const char* DownloadPage = "https://www.pravina.example/?3302";

}  // namespace site

}  // namespace inspector
