// The update check on the statistics page that the inspector loads at start, and the two links
// to the maker's pages.
#pragma once

#include <string>

namespace inspector {

// Handles a completed top-level document: when its address lies on the maker's domain (not at
// its very start) and its text carries "ver:" followed by a number greater than 3300, offers
// the download page. Only that number is read from the page. The conversion error of a tag
// followed by no number passes out to the handler boundary.
void WebBrowser1DocumentComplete(const std::string& documentUrl, const std::string& documentText);

// "官方主页": the home page; "官方微博": the microblog page.
void MlURLButton1Click();
void Image2Click();

}  // namespace inspector
