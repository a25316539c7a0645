// The only code that speaks to the office suite through its own API: connecting over a named
// pipe, loading a document hidden, reading its body text, closing it.
#include "office/OfficeSession.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <QThread>

using namespace com::sun::star;
using rtl::OUString;

namespace {

OUString toOUString(const QString &text)
{
    return OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

QString toQString(const OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), qsizetype(text.getLength()));
}

// The suite joins paragraphs with the system line end, which here is LF like a line break.
// Marking the line breaks first with a character the document does not hold tells them apart.
QString bodyTextWithParagraphEnds(const uno::Reference<text::XTextDocument> &document)
{
    const OUString plain = document->getText()->getString();
    sal_Unicode marker = 0xE000;
    while (plain.indexOf(marker) >= 0 && marker < 0xF8FF)
        ++marker;
    uno::Reference<util::XReplaceable> replaceable(document, uno::UNO_QUERY_THROW);
    uno::Reference<util::XReplaceDescriptor> descriptor = replaceable->createReplaceDescriptor();
    descriptor->setSearchString(OUString("\\n"));
    descriptor->setReplaceString(OUString(marker));
    uno::Reference<beans::XPropertySet> options(descriptor, uno::UNO_QUERY_THROW);
    options->setPropertyValue(OUString("SearchRegularExpression"), uno::Any(true));
    replaceable->replaceAll(uno::Reference<util::XSearchDescriptor>(descriptor, uno::UNO_QUERY_THROW));
    QString text = toQString(document->getText()->getString());
    text.replace(u'\n', QStringLiteral("\r\n"));
    text.replace(QChar(marker), u'\n');
    return text;
}

class UnoOfficeSession final : public OfficeSession
{
public:
    bool connect(const QString &pipeName) override
    {
        try {
            // The local side is made once: a start polls this every few milliseconds.
            if (!m_resolver.is()) {
                m_local = cppu::defaultBootstrap_InitialComponentContext();
                m_resolver = bridge::UnoUrlResolver::create(m_local);
            }
            const OUString address =
                OUString("uno:pipe,name=") + toOUString(pipeName) + OUString(";urp;StarOffice.ComponentContext");
            m_context.set(m_resolver->resolve(address), uno::UNO_QUERY_THROW);
            return true;
        } catch (const uno::Exception &) {
            m_context.clear();
            return false;
        }
    }

    ~UnoOfficeSession() override
    {
        m_context.clear();
        m_resolver.clear();
        // Disposing the local context releases what the bootstrap set up.
        const uno::Reference<lang::XComponent> local(m_local, uno::UNO_QUERY);
        m_local.clear();
        if (local.is()) {
            try {
                local->dispose();
            } catch (const uno::Exception &) {
            }
        }
    }

    Outcome documentText(const QString &url, int settleMilliseconds, QString &text) override
    {
        uno::Reference<lang::XComponent> component;
        try {
            const uno::Reference<lang::XMultiComponentFactory> manager = m_context->getServiceManager();
            const uno::Reference<frame::XComponentLoader> desktop(
                manager->createInstanceWithContext(OUString("com.sun.star.frame.Desktop"), m_context),
                uno::UNO_QUERY_THROW);
            // Read-only: no lock file beside the document, and a stale one does not stop the load.
            uno::Sequence<beans::PropertyValue> properties(1);
            properties.getArray()[0].Name = OUString("ReadOnly");
            properties.getArray()[0].Value <<= true;
            component = desktop->loadComponentFromURL(toOUString(url), OUString("_hidden"), 0, properties);
            if (!component.is()) {
                text = QStringLiteral(
                    "the office suite could not open it (password-protected, damaged, or of a kind it does not read)");
                return Outcome::DocumentFailed;
            }
            const uno::Reference<text::XTextDocument> document(component, uno::UNO_QUERY);
            if (!document.is()) {
                close(component);
                text = QStringLiteral("it is not a text document");
                return Outcome::DocumentFailed;
            }
            text = bodyTextWithParagraphEnds(document);
            if (settleMilliseconds > 0)
                QThread::msleep(ulong(settleMilliseconds));
            close(component);
            return Outcome::Text;
        } catch (const lang::DisposedException &error) {
            text = toQString(error.Message);
            return Outcome::ConnectionLost;
        } catch (const lang::IllegalArgumentException &error) {
            closeQuietly(component);
            text = toQString(error.Message);
            return Outcome::DocumentFailed;
        } catch (const uno::Exception &error) {
            closeQuietly(component);
            text = toQString(error.Message);
            return connectionAlive() ? Outcome::DocumentFailed : Outcome::ConnectionLost;
        }
    }

    void disconnect() override { m_context.clear(); }

private:
    static void close(const uno::Reference<lang::XComponent> &component)
    {
        const uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(false);
        else
            component->dispose();
    }

    static void closeQuietly(const uno::Reference<lang::XComponent> &component)
    {
        if (!component.is())
            return;
        try {
            close(component);
        } catch (const uno::Exception &) {
        }
    }

    bool connectionAlive()
    {
        try {
            return m_context.is() && m_context->getServiceManager().is();
        } catch (const uno::Exception &) {
            return false;
        }
    }

    uno::Reference<uno::XComponentContext> m_local;
    uno::Reference<bridge::XUnoUrlResolver> m_resolver;
    uno::Reference<uno::XComponentContext> m_context;
};

} // namespace

extern "C" Q_DECL_EXPORT OfficeSession *quillery_create_office_session()
{
    return new UnoOfficeSession;
}
