/*
 * A window that builds a fixed report layout from inline XML and shows it as the print style
 * sample for the stock ledger.
 */
#include "reports/ui/dyjxcmxbform.h"

namespace xmpos {
namespace {

// The printed ledger the print style shows: A4 landscape, one line per product.
const char* const kLedgerSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="商品进销存明细表" fontsize="7">
  <page size="A4" orientation="landscape" margins="10"/>
  <band type="pageheader" height="18">
    <text x="0" y="1" w="277" h="8" align="center" size="16" bold="1">商品进销存明细表</text>
    <text x="237" y="10" w="40" h="5" align="right">页：[页]/[总页数]</text>
  </band>
  <band type="columnheader" height="6">
    <text x="0" y="0" w="25" h="6" frame="1" align="center" bold="1">编号</text>
    <text x="25" y="0" w="32" h="6" frame="1" align="center" bold="1">名称</text>
    <text x="57" y="0" w="18" h="6" frame="1" align="center" bold="1">进货数量</text>
    <text x="75" y="0" w="18" h="6" frame="1" align="center" bold="1">进货金额</text>
    <text x="93" y="0" w="18" h="6" frame="1" align="center" bold="1">进退数量</text>
    <text x="111" y="0" w="18" h="6" frame="1" align="center" bold="1">进退金额</text>
    <text x="129" y="0" w="18" h="6" frame="1" align="center" bold="1">销售数量</text>
    <text x="147" y="0" w="18" h="6" frame="1" align="center" bold="1">销售金额</text>
    <text x="165" y="0" w="18" h="6" frame="1" align="center" bold="1">销退数量</text>
    <text x="183" y="0" w="18" h="6" frame="1" align="center" bold="1">销退金额</text>
    <text x="201" y="0" w="18" h="6" frame="1" align="center" bold="1">报废数量</text>
    <text x="219" y="0" w="18" h="6" frame="1" align="center" bold="1">报废金额</text>
    <text x="237" y="0" w="18" h="6" frame="1" align="center" bold="1">库存数量</text>
    <text x="255" y="0" w="22" h="6" frame="1" align="center" bold="1">库存金额</text>
  </band>
  <band type="data" height="5" dataset="jxcmxbdst">
    <text x="0" y="0" w="25" h="5" frame="1">[编号]</text>
    <text x="25" y="0" w="32" h="5" frame="1">[名称]</text>
    <text x="57" y="0" w="18" h="5" frame="1" align="right">[进货数量]</text>
    <text x="75" y="0" w="18" h="5" frame="1" align="right" format="%2.2n">[进货金额]</text>
    <text x="93" y="0" w="18" h="5" frame="1" align="right">[进货退货数量]</text>
    <text x="111" y="0" w="18" h="5" frame="1" align="right" format="%2.2n">[进货退货金额]</text>
    <text x="129" y="0" w="18" h="5" frame="1" align="right">[销售数量]</text>
    <text x="147" y="0" w="18" h="5" frame="1" align="right" format="%2.2n">[销售金额]</text>
    <text x="165" y="0" w="18" h="5" frame="1" align="right">[销售退货数量]</text>
    <text x="183" y="0" w="18" h="5" frame="1" align="right" format="%2.2n">[销售退货金额]</text>
    <text x="201" y="0" w="18" h="5" frame="1" align="right">[报废数量]</text>
    <text x="219" y="0" w="18" h="5" frame="1" align="right" format="%2.2n">[报废金额]</text>
    <text x="237" y="0" w="18" h="5" frame="1" align="right">[库存数量]</text>
    <text x="255" y="0" w="22" h="5" frame="1" align="right" format="%2.2n">[库存金额]</text>
  </band>
</report>
)";

} // namespace

TdyjxcmxbForm::TdyjxcmxbForm(AppWindows& app, QWidget* parent)
    : SampleWindow(app, QStringLiteral("打印商品进销存明细表--样式"), parent)
{
    // The page header holds the title and the page counter, and the column header repeats the
    // captions in frames. The data band repeats once per row of its dataset, filling each
    // bracketed field. Only the money columns carry the %2.2n format; quantities are shown as they
    // are. The last column ends at 255 + 22 = 277, where the title box and the page counter (237 +
    // 40) also end, so header and columns line up. Captions shorten field names, e.g. 进退数量 shows
    // [进货退货数量].
    setSample(print::Report::fromXml(kLedgerSample, "jxcmxb"));
}

} // namespace xmpos
