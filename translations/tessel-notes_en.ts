<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>EditExpirationOptionView</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExpiryWarnings</name>
    <message numerus="yes">
        <source>“%1” expires in %n minute(s)</source>
        <translation>
            <numerusform>“%1” expires in %n minute</numerusform>
            <numerusform>“%1” expires in %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>“%1” expires in %n hour(s)</source>
        <translation>
            <numerusform>“%1” expires in %n hour</numerusform>
            <numerusform>“%1” expires in %n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>“%1” expires in %n day(s)</source>
        <translation>
            <numerusform>“%1” expires in %n day</numerusform>
            <numerusform>“%1” expires in %n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WarningLeadTime</name>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n minute before</numerusform>
            <numerusform>%n minutes before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n hour before</numerusform>
            <numerusform>%n hours before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n day before</numerusform>
            <numerusform>%n days before</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>iCLoudInfoView</name>
    <message numerus="yes">
        <source>connected, %n change(s) to go</source>
        <translation>
            <numerusform>connected, %n change to go</numerusform>
            <numerusform>connected, %n changes to go</numerusform>
        </translation>
    </message>
</context>
</TS>
