// The line forms in which today's aapt and openssl print differently from the classic tools
// that the programs read, each as the rule of its adapter.
#pragma once

#include "line_filter.h"

// aapt's badging: "uses-permission: name='X'" (with any attributes after it) becomes
// "uses-permission:'X'", and "application-label-ll-RR:'...'" becomes
// "application-label-ll_RR:'...'".
extern const LineRule kAaptClassicForms;

// openssl: "md5 Fingerprint=" at the start of a line becomes "MD5 Fingerprint=".
extern const LineRule kOpensslClassicForms;
