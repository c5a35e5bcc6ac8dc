#pragma once
#include <QString>
#include <QUrl>

// The web and mail addresses behind the Help commands and the share invitation. Each has a
// neutral default and can be set by an environment variable at start; the product's own page is
// the one every part of the program names (ServiceAddresses::ProductWebPage).
namespace AppLinks {

QString ContactPage();  // VARNOLITE_CONTACT_PAGE
QString SupportMail();  // VARNOLITE_SUPPORT_MAIL
QString SharePage();    // VARNOLITE_SHARE_PAGE, the social network's share page
QString StoreHost();    // VARNOLITE_STORE_HOST
QString StorePath();    // VARNOLITE_STORE_PATH, the program's path segment in the store
QString StoreId();      // VARNOLITE_STORE_ID

// The addresses the commands open, built from the values above.
QUrl ProductPageUrl();
QUrl FeedbackUrl();                           // the contact page with s=Varnolite
QUrl SupportMailUrl(const QString& version);  // mailto:, subject "Varnolite <version>"
QUrl StoreReviewUrl();                        // macappstore://…?mt=12
QUrl ShareUrl(const QString& pageToShare);    // share page ?u=<page, percent-encoded>

}  // namespace AppLinks
